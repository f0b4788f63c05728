#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "common/large_blocks.h"

// A doubly linked list that is walked from the newest value to the oldest. Nodes stay where they are
// until they are unlinked.
template <typename Value = std::uintptr_t>
class CNodeList {
public:
    struct Node {
        Node* prev;
        Node* next;
        Value value;

        static void* operator new(size_t size, const std::nothrow_t&) noexcept {
            if constexpr (sizeof(Node) >= kLargeBlockSize)
                return TakeLargeBlock(size);
            return ::operator new(size, std::nothrow);
        }
        static void operator delete(void* node) noexcept {
            if constexpr (sizeof(Node) >= kLargeBlockSize)
                GiveLargeBlock(node, sizeof(Node));
            else
                ::operator delete(node);
        }
        // For a value whose making throws.
        static void operator delete(void* node, const std::nothrow_t&) noexcept { operator delete(node); }
    };

    template <typename Seen>
    struct Iterator {
        Seen& operator*() const { return node->value; }
        Iterator& operator++() {
            node = node->next;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

        Node* node;
    };

    CNodeList() = default;
    CNodeList(const CNodeList&) = delete;
    CNodeList& operator=(const CNodeList&) = delete;
    ~CNodeList() { Clear(); }

    Node* Head() const { return head_; }
    Node* Tail() const { return tail_; }
    int GetCount() const { return count_; }
    Iterator<Value> begin() { return {head_}; }
    Iterator<Value> end() { return {nullptr}; }
    Iterator<const Value> begin() const { return {head_}; }
    Iterator<const Value> end() const { return {nullptr}; }

    // Both answer the new node, or null and no change when there is no memory.
    friend Node* ListAppend(CNodeList& list, const Value& value) { return list.Link(list.head_, value); }
    friend Node* ListAppend(CNodeList& list, Value&& value) { return list.Link(list.head_, std::move(value)); }
    friend Node* ListInsertBefore(CNodeList& list, Node* node, const Value& value) {
        return node ? list.Link(node, value) : nullptr;
    }
    friend Node* ListInsertBefore(CNodeList& list, Node* node, Value&& value) {
        return node ? list.Link(node, std::move(value)) : nullptr;
    }
    // The same with the value made in its node from these arguments, before `node` or else first.
    template <typename... Arguments>
    friend Node* ListEmplaceBefore(CNodeList& list, Node* node, Arguments&&... arguments) {
        return list.Link(node ? node : list.head_, std::forward<Arguments>(arguments)...);
    }

    bool Unlink(Node* node) {
        if (!node)
            return false;
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        --count_;
        delete node;
        return true;
    }

    void Clear() {
        while (head_)
            Unlink(head_);
    }

private:
    // `next` is null only for an empty list. Large values are made in place, never copied on the way.
    template <typename... Arguments>
    Node* Link(Node* next, Arguments&&... arguments) {
        Node* node =
            new (std::nothrow) Node{next ? next->prev : nullptr, next, Value(std::forward<Arguments>(arguments)...)};
        if (!node)
            return nullptr;
        (node->prev ? node->prev->next : head_) = node;
        (next ? next->prev : tail_) = node;
        ++count_;
        return node;
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};
