// The scene's invariants, checked against a fresh walk of the tree: links, ownership, the end
// of destruction, and every cached answer (active-in-hierarchy flags, the component order, the
// main camera). Builds with assertions on run it after every frame; a broken invariant goes to
// the assertion hook, and the walk goes on when the hook returns.
#pragma once

#include <string_view>

namespace engine {

class Scene;

/// Checks `scene` as it must be after the end of a frame. Every broken invariant is handed to
/// the assertion hook (its condition says which) after one error line naming the object.
void ValidateScene(const Scene& scene);

/// A check of state kept outside the scene (a module's cache of look-ups on it), run by
/// ValidateScene; it reports through ReportBrokenInvariant.
using SceneInvariant = void (*)(const Scene& scene);
/// Adds a check to every further ValidateScene (modules add theirs once, at start-up).
void AddSceneInvariant(SceneInvariant check);

/// Reports one broken invariant: an error line "scene check: WHERE: WHAT", then the hook.
void ReportBrokenInvariant(const char* file, int line, const char* what, std::string_view where);

}  // namespace engine
