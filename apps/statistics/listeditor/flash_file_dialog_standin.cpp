// Stands in for the storage file dialog of the flash drive, which the
// storage manager's screens build: until then no file is chosen and the
// CSV commands end as cancelled.
#include "apps/statistics/listeditor/flash_file_dialog_standin.h"

int RunFlashFileDialog(int, int, int, std::string&, std::string&) { return 1003; }
