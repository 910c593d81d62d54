/* morvel: load and draw Anim8or .an8 scene files with fixed-function OpenGL.
 *
 * an8Load reads a file into a new scene and returns its handle, or NULL when the file
 * cannot be read or is not a scene this library understands. The caller owns the handle
 * until it passes it to an8Release. an8Render draws the scene into the OpenGL context that
 * is current on the calling thread, under the caller's projection and modelview matrices;
 * it leaves the modelview matrix as it found it. Loading needs no OpenGL context. */
#ifndef MORVEL_H
#define MORVEL_H

#if defined(_WIN32) && !defined(_WIN64)
#define AN8_CALL __stdcall
#else
#define AN8_CALL
#endif

#if defined(MORVEL_BUILDING_LIBRARY) && defined(__GNUC__)
#define AN8_EXPORT __attribute__((visibility("default")))
#else
#define AN8_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque handle of a loaded scene. */
typedef struct An8SceneHandle* An8Scene;

/* Reads the file at FileName (a byte path; NULL reads as the empty name). Returns a new
 * scene, or NULL on any failure. Never raises, never prints. */
AN8_EXPORT An8Scene AN8_CALL an8Load(const char* FileName);

/* Draws Scene into the current OpenGL context. A NULL Scene draws nothing. */
AN8_EXPORT void AN8_CALL an8Render(An8Scene Scene);

/* Destroys Scene and everything it owns. NULL does nothing. */
AN8_EXPORT void AN8_CALL an8Release(An8Scene Scene);

#ifdef __cplusplus
}
#endif

#endif
