#pragma once
// The modifiers held with a key, as both editions give them to the window's key rules, and
// the one answer for Meta (Super, the Windows key, the Command key): a key held with it is the
// desktop's own shortcut, so neither the grid nor the window's dialog keys act on it, and it
// goes on as the toolkit or the browser would take it. Alt takes a key from the grid for the
// window's accelerators.

namespace race {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// Whether the grid's navigation keys may act with these modifiers: not with Alt, nor Meta.
constexpr bool GridTakesKey(KeyModifiers modifiers) {
  return !modifiers.alt && !modifiers.meta;
}

}  // namespace race
