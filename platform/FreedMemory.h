// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Memory the allocator keeps after it was freed, given back to the system.

// Once a load has held its last photo, the files, the images at their decode scale and the
// decoders' buffers that it freed are still the process's: glibc keeps them in its arenas for
// the next allocation, which in Skelvo never comes, so they stay resident for the whole session.
// This gives back every whole page of them. Cheap (milliseconds), but it walks every arena: call
// it once, when a load ends, not while one runs.
void returnFreedMemory();
