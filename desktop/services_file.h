#pragma once

#include <filesystem>

#include "engine/net/services.h"

namespace desktop {

// Reads the --services file: JSON with comments, one member per outside service, each {"address", "credential"}.
// A service that the file leaves out is answered by its stand-in. Throws std::runtime_error naming the file and the
// member for anything else: a file that cannot be read or parsed, an unknown service, a member of the wrong kind, or
// an address that is not http or https. Credentials never appear in the message. A file larger than 1 MiB is no
// services file: it is named in the log and the built-in services answer.
engine::net::ServiceTable ReadServicesFile(const std::filesystem::path& file);

}  // namespace desktop
