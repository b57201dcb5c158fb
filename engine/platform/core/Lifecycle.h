#pragma once
// The order in which the engine calls a component, in one place.
//
// Creation (a template instantiated, a scene built, or AddComponent on a live object):
//   Awake      once, when its object is first active in the hierarchy. While a template or a scene
//              is being assembled, every object is finished first; then each component, in creation
//              order, gets Awake and (if enabled) OnEnable before the next component's Awake.
//   OnEnable   each time it becomes enabled while its object is active in the hierarchy.
//   Start      once, at the beginning of the first frame in which it is enabled, before that
//              frame's physics steps and per-frame calls. A component created during a frame starts
//              in the next frame. A component destroyed before its first frame never starts.
//
// Each frame (Engine::Frame), in this order:
//   1. pending Start calls
//   2. zero or more physics steps (0.02 s of game time each; none while the time scale is 0;
//      at most Time::MaximumFixedStepsPerFrame, so a long frame at any time scale is cut short):
//        FixedUpdate of every component, then the physics step, then trigger contacts
//        (OnTriggerEnter / OnTriggerStay / OnTriggerExit, delivered to every awoken component of
//        an active object, disabled ones included), then sequences waiting for a step
//   3. Update of every component
//   4. sequences waiting for the next frame, for game or real seconds, or for a condition
//   5. scene systems after the update (navigation agents move)
//   6. LateUpdate of every component
//   7. the host draws
//   8. sequences waiting for the end of the frame
//   9. deferred destruction (an object marked for destruction gets no further Start or per-frame
//      calls): for each marked object, its sequences stop, then OnDisable (if enabled), then
//      OnDestroy (if it was awoken). Objects marked by those handlers (and children created under
//      a dying object) get the same, round after round, until no more are marked; only then is
//      anything freed. A sequence started on an object whose handlers have begun does not start.
//      Every Ref to a destroyed object or component reads as empty from here on
//  10. a pending scene load
//
// Per-frame calls (FixedUpdate, Update, LateUpdate) go only to components whose class overrides
// them (the scene keeps one list per call, decided when the component is added), and only while
// the component is started, enabled and its object active in the hierarchy. Within a phase the
// order is that of creation: objects in the order they were made, and on one object its
// components in the order they were added (a component added later to an older object comes
// before the components of newer objects).
//
// Disabling: OnDisable when a component is disabled, or its object (or an ancestor) deactivated.
// Deactivating an object stops every sequence of its components; disabling a component alone
// does not. Destroying an object stops them all.
//
// Application: OnApplicationPause(true/false), OnApplicationFocus, OnApplicationQuit, sent by the host.
//
// Scene-wide state: a manager reached through `static T* Instance()` derives from
// SceneInstance<T, InstancePolicy> (SceneInstance.h), which takes the slot just before Awake
// (FirstWins, LatestWins) or just before Start (LatestStarted), gives it up just before OnDestroy,
// and is emptied at teardown. Any other static lives in a StaticValue (StaticValue.h) or a
// StaticEvent (Event.h). Teardown (a scene load, Scene::Clear, the scene's destruction) resets
// them all after the old objects are destroyed and before the new scene is built; only a
// StaticValue made for the whole run (StaticLifetime::Run) waits for the scene's destruction.
