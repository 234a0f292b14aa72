#pragma once
/// \file
/// Member definitions of `SearchTree<Traits>` (included by containers/search_tree.h only).
///
/// Shape: a red-black tree with parent links. The descent sends a key that is neither equal to nor
/// less than a node to the right, so a new node lands after every record that ties with it; the
/// records that tie with a key are a contiguous in-order run ending at the last node the descent
/// left to the right, which the search then scans backwards for an equal record.

#include <type_traits>

namespace qv {

template <class Traits>
template <class Probe>
typename SearchTree<Traits>::Descent SearchTree<Traits>::descend(const Probe& probe,
                                                                 bool duplicates) const {
    Descent descent;
    SearchTreeNode* last_right = nullptr; // in-order predecessor of the free place
    SearchTreeNode* node = root;
    if (node != nullptr)
        check(node);
    while (node != nullptr) {
        if (probe.equal(payload_of(node))) {
            if (!duplicates) {
                descent.found = node;
                return descent;
            }
            descent.duplicate_met = true;
            descent.direction = 2;
        } else {
            descent.direction = probe.before(payload_of(node)) ? 1 : 2;
        }
        descent.parent = node;
        if (descent.direction == 2)
            last_right = node;
        node = node_child(node, descent.direction);
    }

    // Records that tie with the key but lie off the descent path: scan the run backwards.
    for (SearchTreeNode* tied = last_right; tied != nullptr; tied = predecessor(tied)) {
        check(tied);
        if (probe.after(payload_of(tied)))
            break; // before the tie run
        if (probe.equal(payload_of(tied))) {
            if (!duplicates) {
                descent.found = tied;
                return descent;
            }
            descent.duplicate_met = true;
            break;
        }
    }
    return descent;
}

template <class Traits>
bool SearchTree<Traits>::place_by_index(const Payload& key, Descent& descent) const {
    if constexpr (key_indexed) {
        if (!index_.valid || index_.last == nullptr)
            return false;
        // The index holds every node and no two equal records, so it names the equal record if
        // there is one; a key not before the last node then goes right of it, where the descent
        // (always right, as no stored key is greater) would place it.
        if (Node* found = index_.nodes.find(Traits::index_key(key))) {
            check(found);
            descent.found = found;
            return true;
        }
        Node* const last = index_.last;
        check(last);
        if (Traits::less(key, last->payload) || last->right != nullptr)
            return false;
        descent.parent = last;
        descent.direction = 2;
        return true;
    } else {
        (void)key;
        (void)descent;
        return false;
    }
}

template <class Traits>
template <class K>
typename SearchTree<Traits>::Result SearchTree<Traits>::find_insert(K&& key_in) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<K>, Payload>) {
        return find_insert(Payload(std::forward<K>(key_in)));
    } else {
        Descent descent;
        if (allow_duplicates || !place_by_index(key_in, descent))
            descent = descend(PayloadProbe{key_in}, allow_duplicates);
        if (descent.duplicate_met)
            duplicate_seen = true;
        if (descent.found != nullptr)
            return {FOUND, static_cast<Node*>(descent.found)};
        if (!insert_if_missing && !allow_duplicates)
            return {NOT_FOUND, nullptr};

        Node* made = new Node(std::forward<K>(key_in));
        ++node_count;
        made->class_code = class_code;
        made->serial = node_count;
        made->left = nullptr;
        made->right = nullptr;
        if constexpr (indexed)
            made->tree = this;
        made->parent = nullptr;
        made->red = true;
        if (descent.parent == nullptr) {
            link_root(made);
        } else {
            link_child(descent.parent, descent.direction, made);
        }
        rebalance_after_insert(made);
        const FindStatus status = duplicate_seen ? DUPLICATE : ADDED;
        index_node(made, status);
        return {status, made};
    }
}

template <class Traits> template <class Visit> void SearchTree<Traits>::walk(Visit&& visit) const {
    SearchTreeNode* node = root;
    if (node == nullptr)
        return;
    check(node);
    bool descend = true;
    for (;;) {
        if (descend) {
            for (SearchTreeNode* left = node_child(node, 1); left != nullptr;
                 left = node_child(node, 1)) {
                check(left);
                node = left;
            }
        }
        visit(static_cast<Node*>(node));
        if (SearchTreeNode* right = node_child(node, 2)) {
            check(right);
            node = right;
            descend = true;
            continue;
        }
        // Climb until we arrive from a left subtree: that parent is the next to visit.
        for (;;) {
            SearchTreeNode* up = node->parent;
            if (up == nullptr)
                return;
            const bool from_left = up->left == node;
            node = up;
            if (from_left)
                break;
        }
        descend = false;
    }
}

template <class Traits> void SearchTree<Traits>::free_subtree(SearchTreeNode*& link) {
    SearchTreeNode* node = link;
    link = nullptr;
    drop_index_of(node);
    // Rotate left children up until a node has none, then free it and go on with its right child:
    // linear time, no stack.
    while (node != nullptr) {
        if (SearchTreeNode* left = node->left) {
            node->left = left->right;
            left->right = node;
            node = left;
        } else {
            SearchTreeNode* right = node->right;
            delete static_cast<Node*>(node);
            node = right;
        }
    }
}

template <class Traits> SearchTreeNode* SearchTree<Traits>::predecessor(SearchTreeNode* node) {
    if (node->left != nullptr) {
        node = node->left;
        while (node->right != nullptr)
            node = node->right;
        return node;
    }
    SearchTreeNode* up = node->parent;
    while (up != nullptr && node == up->left) {
        node = up;
        up = up->parent;
    }
    return up;
}

template <class Traits> void SearchTree<Traits>::rotate_left(SearchTreeNode* x) {
    SearchTreeNode* y = x->right;
    x->right = y->left;
    if (y->left != nullptr)
        y->left->parent = x;
    y->parent = x->parent;
    if (x->parent == nullptr) {
        root = y;
    } else if (x == x->parent->left) {
        x->parent->left = y;
    } else {
        x->parent->right = y;
    }
    y->left = x;
    x->parent = y;
}

template <class Traits> void SearchTree<Traits>::rotate_right(SearchTreeNode* x) {
    SearchTreeNode* y = x->left;
    x->left = y->right;
    if (y->right != nullptr)
        y->right->parent = x;
    y->parent = x->parent;
    if (x->parent == nullptr) {
        root = y;
    } else if (x == x->parent->right) {
        x->parent->right = y;
    } else {
        x->parent->left = y;
    }
    y->right = x;
    x->parent = y;
}

template <class Traits> void SearchTree<Traits>::rebalance_after_insert(SearchTreeNode* node) {
    while (node->parent != nullptr && node->parent->red && node->parent->parent != nullptr) {
        SearchTreeNode* parent = node->parent;
        SearchTreeNode* grand = parent->parent;
        if (parent == grand->left) {
            SearchTreeNode* uncle = grand->right;
            if (uncle != nullptr && uncle->red) {
                parent->red = false;
                uncle->red = false;
                grand->red = true;
                node = grand;
                continue;
            }
            if (node == parent->right) {
                node = parent;
                rotate_left(node);
                parent = node->parent;
            }
            parent->red = false;
            grand->red = true;
            rotate_right(grand);
        } else {
            SearchTreeNode* uncle = grand->left;
            if (uncle != nullptr && uncle->red) {
                parent->red = false;
                uncle->red = false;
                grand->red = true;
                node = grand;
                continue;
            }
            if (node == parent->left) {
                node = parent;
                rotate_right(node);
                parent = node->parent;
            }
            parent->red = false;
            grand->red = true;
            rotate_left(grand);
        }
    }
    root->red = false;
}

} // namespace qv
