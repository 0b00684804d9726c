// The kernel's side of the number layer's value services: number texts,
// expression texts and the output buffer (numbers/obcd_value_services.h).
#pragma once

// Installs them; the heap set-up calls it.
void CasInstallObcdValueServices();
