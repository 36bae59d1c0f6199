// The ways a run goes on after start-up: headless (with or without a script) and in a window.
#pragma once

namespace lm {

struct App;

// Without a script: handles what start-up left due and returns 0. With one: runs it to the end.
int runHeadless(App& app);
// The real-time loop in a window until the player closes it (or the script ends).
int runWindow(App& app);

}  // namespace lm
