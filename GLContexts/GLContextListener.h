// Observers of a TGLContext's rendering context. Listeners are referenced, never owned,
// by the list.
#pragma once
#include <vector>

class TGLContextListener {
 public:
  virtual ~TGLContextListener() = default;

  // The rendering context has been created and is current.
  virtual void ContextCreated() = 0;
  // The rendering context still exists and is about to be released.
  virtual void ContextDestroying() = 0;
};

using TGLContextListeners = std::vector<TGLContextListener*>;
