#pragma once
/// \file
/// One reset for all program-wide state: `reset_program_state` puts every program-wide value of
/// every layer linked into the program back to its start. Test fixtures and the fuzz target call it
/// between runs; the programs themselves never need to.
///
/// How it finds the state without naming the layers above this one: each file that defines
/// program-wide state registers the reset of that state (a one-line constant beside the values), so
/// a binary that links the state also links its registration. Resets run highest layer first, in
/// the order of `StateLayer`, and in registration order within a layer.

namespace qv {

/// The layers that keep program-wide state, lowest first.
enum class StateLayer {
    diagnostics,
    settings,
    xml,
    model,
    project,
    reader,
    html_framework,
    html_pages,
    engine
};

/// Registers `reset` for `layer`; registering the same function twice keeps one entry. Returns
/// true, so that a registration can initialise a constant at namespace scope.
bool register_state_reset(StateLayer layer, void (*reset)());

/// Runs every registered reset.
void reset_program_state();

} // namespace qv
