#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <sys/mman.h>

namespace tarvik {

// An allocator for value tables (several megabytes each): it asks the kernel for transparent huge
// pages, so that the first touch of a table takes one page fault per 2 MB instead of one per 4 kB.
// Where a sweep costs a few milliseconds, those faults cost as much as the arithmetic.
template<typename T>
struct LargePageAllocator {
    using value_type = T;

    static constexpr std::size_t kHugePage = std::size_t { 2 } << 20;

    LargePageAllocator() = default;
    template<typename U>
    LargePageAllocator(LargePageAllocator<U> const&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        std::size_t const bytes = count * sizeof(T);
        if (bytes < kHugePage)
            return std::allocator<T> {}.allocate(count);
        std::size_t const rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = std::aligned_alloc(kHugePage, rounded);
        if (!memory)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(memory, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (count * sizeof(T) < kHugePage)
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
