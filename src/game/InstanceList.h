#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

class ModelInstance;

// Every live scene object in insertion order, and their owner. make is the one place objects
// are created and join it; erase (the scene update pass) and clear (a new game) are the
// only places they are destroyed. A std::list keeps positions valid while the scene update
// pass appends (a bullet fired during the walk is visited by the same walk) and lets it
// unlink the current node safely. Iteration yields plain pointers.
class InstanceList {
    using Nodes = std::list<std::unique_ptr<ModelInstance>>;

    template <typename Base>
    class Position {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ModelInstance*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ModelInstance*;

        Position() = default;
        explicit Position(Base at) : at(at) {}
        ModelInstance* operator*() const { return at->get(); }
        Position& operator++() {
            ++at;
            return *this;
        }
        Position operator++(int) { return Position(at++); }
        Position& operator--() {
            --at;
            return *this;
        }
        Position operator--(int) { return Position(at--); }
        bool operator==(const Position& other) const { return at == other.at; }

    private:
        friend class InstanceList;
        Base at;
    };

public:
    using iterator = Position<Nodes::iterator>;
    using reverse_iterator = std::reverse_iterator<iterator>;

    InstanceList() = default;
    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;
    // Objects still listed when the process ends are left to it: the collision world they
    // would leave may already be gone. The game ends its scene (endGame) before that.
    ~InstanceList() {
        for (auto& owner : nodes) {
            static_cast<void>(owner.release());
        }
    }

    // Makes a T of `args` and appends it, then puts its collision object (if any) into its
    // world with group 1 and mask -1: the collision world meets objects in the order of the
    // list. The object lives until the scene update pass or a new game destroys it.
    template <typename T, typename... Args>
    T& make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& object = *made;
        nodes.emplace_back(std::move(made));
        object.enterCollisionWorld();
        return object;
    }

    // Unlinks the object at `position`, then destroys it, so its destructor never meets a
    // listed object. Returns the position after it.
    iterator erase(iterator position);
    // The same for the object itself.
    void remove(const ModelInstance* object);
    // Hands the object out of the scene without destroying it.
    std::unique_ptr<ModelInstance> release(const ModelInstance* object);
    // Destroys every object, first to last.
    void clear();

    iterator begin() { return iterator(nodes.begin()); }
    iterator end() { return iterator(nodes.end()); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    ModelInstance* front() const { return nodes.front().get(); }
    ModelInstance* back() const { return nodes.back().get(); }
    std::size_t size() const { return nodes.size(); }
    bool empty() const { return nodes.empty(); }

private:
    Nodes::iterator find(const ModelInstance* object);

    Nodes nodes;
};

extern InstanceList instanceList;
