// An array that is freed at the end of its scope.
#pragma once

#include <memory>

namespace tarvesk {

template<typename T>
using ArrayHolder = std::unique_ptr<T[]>;

}
