#pragma once

namespace brevano {

// Lets windows repaint during a long loop: yields to the event loop n + 1 times.
void pausa(int n);

} // namespace brevano
