#pragma once

// The common base of every owner of an OpenGL object. Owners are made with new, handed
// around by pointer and deleted through this base; each one's destructor is the single
// place that deletes its GL name, so an owner must never be copied.
class Holder {
public:
    Holder() = default;
    virtual ~Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
};
