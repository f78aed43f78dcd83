// The file in which the processes of a device share their registry.
//
// A writer takes a lock, writes a new file and renames it over the old one. Readers therefore need no
// lock, never meet half a file, and can tell whether their copy still holds from the file's stamp, the same
// by which the key maps are told, and from a watch on the folder where there is one.
#pragma once

#include "platform/file_stamp.h"
#include "system/change_notification.h"
#include "system/host_file.h"
#include "system/registry_tree.h"

#include <functional>

namespace platform {

// For one thread at a time. It follows use_device_folder.
class RegistryFile {
public:
    // The registry as it is now; valid until the next call.
    const RegistryTree& read();

    // Applies the change to the latest state. False, with nothing changed, when it cannot be stored.
    bool update(const std::function<void(RegistryTree&)>& change);

private:
    void follow_device();
    bool is_current() const;
    bool load();
    bool read_file();
    bool store(const RegistryTree& changed) const;

    std::optional<unsigned> generation;
    std::filesystem::path path;
    RegistryTree tree;

    // Where `tree` came from. While it stays open, no later file can be given its inode.
    HostFile source;
    std::optional<FileStamp> source_stamp;
    std::int64_t read_at = 0; // By the clock of the files' times.

    // Set before each reading, and signalled by any change in the folder after it. Only a reading that
    // succeeded may be kept on its word.
    std::shared_ptr<ChangeNotification> watch;
    std::filesystem::path watch_path;
    bool has_loaded = false;
};

}
