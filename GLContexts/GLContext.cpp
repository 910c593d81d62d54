/*
 * Drives one window's OpenGL context through the TGLSurface it is given. CreateContext makes the
 * surface current, sets the clear values and viewport, then tells the listeners; DestroyContext
 * tells them before it releases. Every context refers to the one list in SharedListeners, and the
 * newest one becomes GLContext. Invalidate clears Valid and SwapBuffers sets it again, so at most
 * one repaint request is pending between two swaps.
 */
#include "GLContexts/GLContext.h"

#include <GL/gl.h>

#include <stdexcept>
#include <string>

#include "GLContexts/Projection.h"

std::shared_ptr<TGLContextListeners> SharedListeners;
TGLContext* GLContext = nullptr;

TGLContext::TGLContext(double nearPlane, double farPlane, double fieldOfView)
    : NearPlane(nearPlane), FarPlane(farPlane), FieldOfView(fieldOfView) {
  // The first context creates the list and later ones join it, so one registration hears from each
  // context.
  if (!SharedListeners) SharedListeners = std::make_shared<TGLContextListeners>();
  Listeners = SharedListeners;
  GLContext = this;
}

TGLContext::~TGLContext() noexcept(false) {
  DestroyContext();
  // The object's storage goes even when the check below raises, so the process-wide
  // reference must not outlive it; another context that became GLContext since keeps it.
  if (GLContext == this) GLContext = nullptr;
  if (!Listeners->empty())
    throw std::runtime_error("GLContext childs list not empty (" + std::to_string(Listeners->size()) +
                             ") at destruction");
  // Only the holder of the current shared list drops the global reference; any context still
  // holding an older list keeps that list alive by itself.
  if (Listeners == SharedListeners) SharedListeners.reset();
}

// Last to first; an index loop, so a listener that removes itself does no harm.
void TGLContext::NotifyListeners(void (TGLContextListener::*event)()) {
  for (size_t i = Listeners->size(); i-- > 0;)
    if (i < Listeners->size()) ((*Listeners)[i]->*event)();
}

void TGLContext::CreateContext(TGLSurface* window, int width, int height) {
  // Releasing first means the old context's listeners get ContextDestroying before the new
  // ContextCreated.
  DestroyContext();
  Window = window;
  DC = window;
  // Window and DC are already null here, and RC stays false, so later calls do nothing.
  if (!DC) throw std::runtime_error("no window to create an OpenGL context for");
  DC->MakeCurrent();
  // RC must be set before Resize, which otherwise returns without storing the size or setting the
  // viewport.
  RC = true;
  glClearColor(ClearColor[0], ClearColor[1], ClearColor[2], ClearColor[3]);
  glClearDepth(static_cast<double>(ClearDepth));
  Resize(width, height);
  glClear(GL_COLOR_BUFFER_BIT);
  NotifyListeners(&TGLContextListener::ContextCreated);
  Valid = true;
}

void TGLContext::Resize(int width, int height) {
  if (!RC) return;
  Width = width;
  Height = height;
  glViewport(0, 0, width, height);
}

void TGLContext::SetupProjection() {
  if (!RC || Height == 0) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  Perspective(FieldOfView, static_cast<double>(Width) / static_cast<double>(Height), NearPlane, FarPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, Width, Height);
}

void TGLContext::DestroyContext() {
  if (RC) {
    NotifyListeners(&TGLContextListener::ContextDestroying);
    // Listeners are told while the context is still current, so they can free their OpenGL objects
    // first.
    DC->ReleaseCurrent();
    RC = false;
  }
  // DC is cleared even without a rendering context, so SwapBuffers then does nothing.
  DC = nullptr;
}

bool TGLContext::Invalidate() {
  if (RC && Valid) {
    Valid = false;
    // Later calls return without waking the loop again until SwapBuffers sets Valid.
    Window->RequestRepaint();
  }
  return RC;
}

void TGLContext::SwapBuffers() {
  if (!DC) return;
  glFlush();
  DC->SwapBuffers();
  Valid = true;
}
