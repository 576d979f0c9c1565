#pragma once
// The program's own component classes by their stored names: TLabel, TEdit, TBitBtn, TImage
// and TStringGrid. Built once and never changed; a test that loads a description with classes
// of its own makes a registry of its own.

#include "components/stored/component_registry.h"

namespace race {

const ComponentRegistry& StandardComponents();

}  // namespace race
