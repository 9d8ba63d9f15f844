#pragma once
// Vec: an array of at most max_capacity elements kept inline, so that the states that hold it copy
// without allocating. Every access is checked; a failed check throws before anything is written.
// The slots past the size are never read: a new Vec leaves them unfilled and a copy takes only the
// used part, which keeps the search's many state copies short. Elements must be trivially
// copyable.
//
// Elements may be looked up by a key (contains, remove): an element matches a key when the function
// vecKeyMatches(element, key), found by argument-dependent lookup, says so. remove keeps the order
// of the other elements, unless VecRemoveBySwap<T> is true for the element type, in which case the
// last element takes the removed one's place.
#include "Assert.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ZARN
{
template <class T>
struct VecRemoveBySwap : std::false_type
{
};

// An array whose every slot is in use, checked on each access as Vec is. It copies as one block,
// which the compiler writes out in place: the counts per action id that every search state
// carries.
template <class T, std::size_t length>
class FullArray
{
public:
    explicit FullArray(const T& value)
    {
        for (T& slot : _arr) slot = value;
    }

    std::uint32_t size() const { return length; }

    T& operator[](std::size_t index)
    {
        ZARN_ASSERT(index < length, "Vec out of bounds exception, Size = %d, Index = %d", int(length), int(index));
        return _arr[index];
    }

    const T& operator[](std::size_t index) const
    {
        ZARN_ASSERT(index < length, "Vec out of bounds exception, Size = %d, Index = %d", int(length), int(index));
        return _arr[index];
    }

private:
    T _arr[length];
};

template <class T, std::size_t max_capacity>
class Vec
{
public:
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static constexpr std::size_t Capacity = max_capacity;

    Vec() {}
    Vec(const Vec& other) : _size(other._size) { copyUsed(other); }
    Vec& operator=(const Vec& other)
    {
        _size = other._size;
        copyUsed(other);
        return *this;
    }

    Vec(std::size_t size, const T& value)
    {
        ZARN_ASSERT(size <= max_capacity, "Vec initializing with size > capacity, Size = %d, Capacity = %d", int(size),
                    int(max_capacity));
        _size = std::uint32_t(size);
        for (std::size_t i = 0; i < size; ++i) _arr[i] = value;
    }

    std::uint32_t size() const { return _size; }
    static constexpr std::uint32_t capacity() { return max_capacity; }
    bool isEmpty() const { return _size == 0; }
    bool empty() const { return _size == 0; }

    T& operator[](std::size_t index)
    {
        ZARN_ASSERT(index < size(), "Vec out of bounds exception, Size = %d, Index = %d", int(_size), int(index));
        return _arr[index];
    }

    const T& operator[](std::size_t index) const
    {
        ZARN_ASSERT(index < size(), "Vec out of bounds exception, Size = %d, Index = %d", int(_size), int(index));
        return _arr[index];
    }

    const T& back() const { return (*this)[_size - 1]; }
    const T* begin() const { return _arr; }
    const T* end() const { return _arr + _size; }

    void clear() { _size = 0; }

    void push_back(const T& value)
    {
        ZARN_ASSERT(_size < capacity(), "Array over capacity: Capacity = %d, Size = %d", int(max_capacity), int(_size));
        _arr[_size++] = value;
    }

    void addAtIndex(const T& value, std::size_t index)
    {
        ZARN_ASSERT(index <= size(), "Can't add at index: Index = %d, Size = %d", int(index), int(_size));
        shiftRight(index);
        _arr[index] = value;
    }

    // Moves the slots from index on one place up and grows the array by one.
    void shiftRight(std::size_t index)
    {
        ZARN_ASSERT(_size < capacity(), "Array over capacity: Size = %d", int(_size));
        for (std::size_t i = _size; i > index; --i) _arr[i] = _arr[i - 1];
        ++_size;
    }

    // Moves the slots after index one place down; an index at or past the last slot only shortens
    // the array.
    void removeByShift(std::size_t index)
    {
        ZARN_ASSERT(size() > 0, "Can't shift left when empty");
        for (std::size_t i = index; i + 1 < _size; ++i) _arr[i] = _arr[i + 1];
        --_size;
    }

    void removeBySwap(std::size_t index)
    {
        ZARN_ASSERT(index < size(), "Vector out of bounds exception, Size = %d, Index = %d", int(_size), int(index));
        T last = _arr[_size - 1];
        _arr[_size - 1] = _arr[index];
        _arr[index] = last;
        pop_back();
    }

    void pop_back()
    {
        ZARN_ASSERT(!empty(), "Vector pop_back() with empty array");
        --_size;
    }

    template <class Key>
    bool contains(const Key& key) const
    {
        for (std::uint32_t i = 0; i < _size; ++i)
            if (vecKeyMatches(_arr[i], key)) return true;
        return false;
    }

    // Removes the first element that matches the key; nothing when there is none.
    template <class Key>
    void remove(const Key& key)
    {
        for (std::uint32_t i = 0; i < _size; ++i)
        {
            if (!vecKeyMatches(_arr[i], key)) continue;
            if constexpr (VecRemoveBySwap<T>::value)
                removeBySwap(i);
            else
                removeByShift(i);
            return;
        }
    }

private:
    // The used part in whole blocks of 32 bytes, which the compiler copies in place, while they
    // stay inside the array; otherwise (a nearly full array) exactly the used part. The bytes
    // past the used part that a block takes along are never read.
    void copyUsed(const Vec& other)
    {
        constexpr std::size_t Block = 32;
        const std::size_t used = std::size_t(_size) * sizeof(T);
        const std::size_t blocks = (used + Block - 1) / Block;
        auto* to = reinterpret_cast<unsigned char*>(_arr);
        const auto* from = reinterpret_cast<const unsigned char*>(other._arr);
        if (blocks * Block <= sizeof(_arr))
            for (std::size_t b = 0; b < blocks; ++b) std::memcpy(to + b * Block, from + b * Block, Block);
        else std::memcpy(to, from, used);
    }

    std::uint32_t _size = 0;
    union
    {
        T _arr[max_capacity];
    };
};
}
