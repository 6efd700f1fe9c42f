#pragma once
// A call kept in place: a small, trivially copyable callable (a component and
// one of its operations, a world and a handle) stored without the heap, so
// scheduling in play allocates nothing.
#include <cstddef>
#include <new>
#include <type_traits>

namespace platform {

class InlineCall {
public:
    InlineCall() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineCall>>>
    InlineCall(F f) {  // NOLINT: made from lambdas at every call site
        static_assert(sizeof(F) <= sizeof(data_), "capture a pointer and a handle, not more");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>);
        static_assert(alignof(F) <= alignof(std::max_align_t));
        new (data_) F(f);
        run_ = [](const unsigned char* d) { (*std::launder(reinterpret_cast<const F*>(d)))(); };
    }
    void operator()() const { run_(data_); }
    explicit operator bool() const { return run_ != nullptr; }

private:
    void (*run_)(const unsigned char*) = nullptr;
    alignas(std::max_align_t) unsigned char data_[32];
};

}  // namespace platform
