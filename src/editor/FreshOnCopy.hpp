#pragma once
// A component's working state that a copy does not take: a component copied
// from a template takes its settings only (platform/core/Component.hpp), and
// what it owns at run time (a child process, stand-in objects) starts afresh.
#include <memory>

namespace editor {

template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() : value_(std::make_unique<T>()) {}
    FreshOnCopy(const FreshOnCopy&) : FreshOnCopy() {}
    FreshOnCopy& operator=(const FreshOnCopy&) = delete;
    T* operator->() const { return value_.get(); }
    T& operator*() const { return *value_; }

private:
    std::unique_ptr<T> value_;
};

}  // namespace editor
