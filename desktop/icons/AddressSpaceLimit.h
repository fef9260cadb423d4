#pragma once

namespace desktop {

// Whether the process runs under a limit on its address space. A second
// thread reserves room of its own (its stack, its memory pool); under such a
// limit that room is what the program's start lacks.
bool addressSpaceLimited();

}  // namespace desktop
