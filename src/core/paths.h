// Path macros and the operations on paths. '\' and '/' both separate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvesk {

// The running program; in a library, the program that loaded it.
std::u16string get_app_path();

// Takes a CSIDL constant. Empty when the shell does not know the folder.
std::u16string get_special_folder(int id);

// Makes a device path: '/' becomes '\', and a macro at the very start gives way to its value. The macros
// are %app_full_name%, %app_path%, %app_name%, %my_documents%, %windows%, %startup%, %programs%,
// %start_menu% and %program_files%.
std::u16string expand_path_macros(std::u16string_view path);
std::u16string expand_path(std::u16string_view path);

// A name from outside that holds a separator would lead out of the folder it is looked for in.
bool has_separator(std::u16string_view name);

// Up to and including the last separator, and what comes after it.
std::u16string directory_part(std::u16string_view path);
std::u16string file_name_part(std::u16string_view path);

std::u16string remove_trailing_separator(std::u16string_view path);
std::u16string parent_directory(std::u16string_view path);

// The last '.' of the file name.
std::optional<size_t> extension_position(std::u16string_view path);
std::u16string strip_extension(std::u16string_view path);

// The file name without folder and extension.
std::u16string get_base_name(std::u16string_view path);

std::u16string join_path(std::u16string_view folder, std::u16string_view name);

// Expanded, in lower case and without a separator at the end: the form in which paths are compared.
std::u16string normalize_path(std::u16string_view path);
bool same_path(std::u16string_view a, std::u16string_view b);
bool path_starts_with(std::u16string_view folder, std::u16string_view path);

}
