/* The public header compiles as C, and a C program links against libmorvel.so by name. */
#include <stdio.h>

#include "morvel.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  An8Scene scene = an8Load(argv[1]);
  if (!scene) {
    fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  an8Release(scene);
  an8Release(NULL);
  return an8Load("/nonexistent.an8") == NULL ? 0 : 1;
}
