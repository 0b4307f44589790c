#pragma once

#include <filesystem>

namespace provision {

// On the first start after the rename of the application: when the data root does not exist
// and the folder "Quendrik" beside it does, that folder becomes the data root, its
// "runtime/version.txt" is deleted so that provisioning runs again, and a note goes to
// "setup.log". Every failure leaves things as they are, silently.
void take_over_earlier_data(const std::filesystem::path& data_root);

}  // namespace provision
