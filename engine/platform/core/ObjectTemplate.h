#pragma once
#include <functional>
#include <string>

namespace tw {

class GameObject;

// An object template: a named builder that adds components (and children) to a fresh object.
// Instantiating one finishes the whole object before any of its components wakes up.
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace tw
