/* The C library: load a file and release it. */
#include <morvel.h>
#include <stdio.h>

int main(int argc, char** argv) {
  An8Scene scene;
  if (argc != 2) return 2;
  scene = an8Load(argv[1]);
  if (!scene) {
    fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  printf("loaded %s\n", argv[1]);
  an8Release(scene);
  return 0;
}
