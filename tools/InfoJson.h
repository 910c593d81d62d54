// What `morvel info --json` prints for each file, as JSON for scripts.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "morvel/Scene.h"

// {"file", "ok": true, "version", "frameRate", "objects", "figures", "sequences",
// "scenes", "materials", "textures", "shown", "bounds"}; numbers that are not finite
// become null.
nlohmann::json InfoJson(const std::string& path, const morvel::Scene& scene);
// {"file", "ok": false, "error": {"kind", "message", "line", "column", "name"}}.
nlohmann::json FailureJson(const std::string& path, const morvel::Error& error);
