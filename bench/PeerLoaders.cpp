/*
 * Reports which peer .obj loaders were compiled in and loads a file with each, returning false
 * whenever a library is absent.
 */
#include "bench/PeerLoaders.h"

#ifdef MORVEL_BENCH_TINYOBJLOADER
#include <tiny_obj_loader.h>
#endif
#ifdef MORVEL_BENCH_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

bool HasTinyObjLoader() {
#ifdef MORVEL_BENCH_TINYOBJLOADER
  return true;
#else
  return false;
#endif
}

bool HasAssimp() {
#ifdef MORVEL_BENCH_ASSIMP
  return true;
#else
  return false;
#endif
}

bool LoadWithTinyObjLoader([[maybe_unused]] const std::string& path) {
#ifdef MORVEL_BENCH_TINYOBJLOADER
  tinyobj::ObjReader reader;
  // A file that parses but yields no shape counts as a failed load.
  return reader.ParseFromFile(path) && !reader.GetShapes().empty();
#else
  return false;
#endif
}

bool LoadWithAssimp([[maybe_unused]] const std::string& path) {
#ifdef MORVEL_BENCH_ASSIMP
  // No post-processing: the faces as the file has them, as tinyobjloader keeps them.
  Assimp::Importer importer;
  // On failure ReadFile returns null, which the next line turns into false.
  const aiScene* scene = importer.ReadFile(path, 0);
  return scene && scene->mNumMeshes > 0;
#else
  return false;
#endif
}
