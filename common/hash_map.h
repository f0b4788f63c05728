#pragma once

#include <windows.h>

#include <cstdlib>
#include <unordered_map>

#include "common/exceptions.h"
#include "common/guarded.h"
#include "common/node_list.h"

// A map from 32-bit keys that is visited newest entry first. Look-ups take constant time, and so does
// each step of a walk by position. Entries stay where they are until they are removed.
template <typename Value = std::uintptr_t>
class CHashMap {
public:
    struct Entry {
        const DWORD key;
        Value value;
    };

    int GetCount() const { return entries_.GetCount(); }
    bool Contains(DWORD key) const { return index_.contains(key); }
    Value* Find(DWORD key) { return ValueOf(NodeOf(key)); }
    const Value* Find(DWORD key) const { return ValueOf(NodeOf(key)); }

    // A new key gets an empty value. Throws COrvoException when there is no memory.
    Value& FindOrInsert(DWORD key) {
        if (!Contains(key) && !Insert(nullptr, key, Value{}))
            throw COrvoException(ERROR_INVALID_PARAMETER);
        return *Find(key);
    }

    // An existing key keeps its place. This and the next two answer false when there is no memory. The
    // value is copied or moved once, straight into its place.
    template <typename Given = Value>
    bool Assign(DWORD key, Given&& value) {
        Value* existing = Find(key);
        if (!existing)
            return Insert(nullptr, key, std::forward<Given>(value));
        *existing = std::forward<Given>(value);
        return true;
    }

    // An existing key moves to the front.
    template <typename Given = Value>
    bool Set(DWORD key, Given&& value) {
        return SetBefore(key, key, std::forward<Given>(value));
    }

    // The key is visited just before `anchor`, or first when there is no such other key.
    template <typename Given = Value>
    bool SetBefore(DWORD anchor, DWORD key, Given&& value) {
        // A value that lives in the entry that is removed is taken out first.
        if (static_cast<const void*>(Find(key)) == static_cast<const void*>(&value)) {
            Value copy = std::forward<Given>(value);
            Remove(key);
            return Insert(NodeOf(anchor), key, std::move(copy));
        }
        Remove(key);
        return Insert(NodeOf(anchor), key, std::forward<Given>(value));
    }

    bool Remove(DWORD key) {
        Node* node = NodeOf(key);
        if (!node)
            return false;
        // A walk that removes the entry it stands on goes on from the same position.
        cursor_ = node == cursor_ ? node->next : nullptr;
        index_.erase(key);
        return entries_.Unlink(node);
    }

    void Clear() {
        cursor_ = nullptr;
        index_.clear();
        entries_.Clear();
    }

    // The entry visited at that position, or null.
    Entry* ValueAt(int position) { return EntryOf(NodeAt(position)); }
    const Entry* ValueAt(int position) const { return EntryOf(NodeAt(position)); }
    Value* ValueAddressAt(int position) { return ValueOf(NodeAt(position)); }

    // Calls callback(key, value) for every entry and answers its last result.
    template <typename Callback>
    auto ForEach(Callback&& callback) {
        decltype(callback(DWORD{}, std::declval<Value&>())) result{};
        for (auto& [key, value] : entries_)
            result = callback(key, value);
        return result;
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    using Node = typename CNodeList<Entry>::Node;

    static Entry* EntryOf(Node* node) { return node ? &node->value : nullptr; }
    static Value* ValueOf(Node* node) { return node ? &node->value.value : nullptr; }

    Node* NodeOf(DWORD key) const {
        const auto found = index_.find(key);
        return found != index_.end() ? found->second : nullptr;
    }

    // Steps from the nearest of the two ends and the position asked for last.
    Node* NodeAt(int position) const {
        if (position < 0 || position >= GetCount())
            return nullptr;
        const auto considerStart = [&](Node* node, int nodePosition) {
            if (!cursor_ || std::abs(position - nodePosition) < std::abs(position - cursorPosition_)) {
                cursor_ = node;
                cursorPosition_ = nodePosition;
            }
        };
        considerStart(entries_.Head(), 0);
        considerStart(entries_.Tail(), GetCount() - 1);
        for (; cursorPosition_ < position; ++cursorPosition_)
            cursor_ = cursor_->next;
        for (; cursorPosition_ > position; --cursorPosition_)
            cursor_ = cursor_->prev;
        return cursor_;
    }

    template <typename Given>
    bool Insert(Node* before, DWORD key, Given&& value) {
        Node* node = ListEmplaceBefore(entries_, before, key, std::forward<Given>(value));
        if (!node || !Guarded([&] { index_.emplace(key, node); })) {
            entries_.Unlink(node);
            return false;
        }
        if (before)
            cursor_ = nullptr;
        ++cursorPosition_;
        return true;
    }

    CNodeList<Entry> entries_;
    std::unordered_map<DWORD, Node*> index_;
    mutable Node* cursor_ = nullptr;
    mutable int cursorPosition_ = 0;
};
