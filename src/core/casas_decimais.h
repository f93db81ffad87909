#pragma once

namespace diads {

// Decimals of the value as its plain decimal text shows them (15 significant
// digits): 1,234 has 3, 0,00001 has 5, 100 has 0.
int casasDecimais(double valor);

} // namespace diads
