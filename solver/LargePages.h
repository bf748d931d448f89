#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#if __has_include(<sys/mman.h>) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace tarvik {

// An allocator for value tables (several megabytes each): it asks the kernel for transparent huge
// pages, so that the first touch of a table takes one page fault per 2 MB instead of one per 4 kB.
// Where a sweep costs a few milliseconds, those faults cost as much as the arithmetic. Where there
// are no such pages (WebAssembly's one linear memory, say) it is the plain allocator. Windows gives
// large pages only to accounts that hold the right to lock memory in RAM, which users do not:
// there too the tables take plain memory.
template<typename T>
struct LargePageAllocator {
    using value_type = T;

    static constexpr std::size_t kHugePage = std::size_t { 2 } << 20;

    LargePageAllocator() = default;
    template<typename U>
    LargePageAllocator(LargePageAllocator<U> const&) noexcept
    {
    }

    static bool Huge(std::size_t count)
    {
#if defined(MADV_HUGEPAGE)
        return count * sizeof(T) >= kHugePage;
#else
        static_cast<void>(count);
        return false;
#endif
    }

    T* allocate(std::size_t count)
    {
#if defined(MADV_HUGEPAGE)
        if (Huge(count)) {
            std::size_t const rounded = (count * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage;
            void* memory = std::aligned_alloc(kHugePage, rounded);
            if (!memory)
                throw std::bad_alloc();
            madvise(memory, rounded, MADV_HUGEPAGE);
            return static_cast<T*>(memory);
        }
#endif
        return std::allocator<T> {}.allocate(count);
    }

    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (!Huge(count))
            std::allocator<T> {}.deallocate(memory, count);
        else
            std::free(memory);
    }

    template<typename U>
    bool operator==(LargePageAllocator<U> const&) const noexcept
    {
        return true;
    }
};

}
