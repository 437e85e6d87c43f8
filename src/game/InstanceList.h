#pragma once

#include <list>

class ModelInstance;

// Every live scene object in insertion order. A std::list keeps iterators valid while the
// scene update pass appends (a bullet fired during the walk is visited by the same walk)
// and lets it unlink the current node safely.
using InstanceList = std::list<ModelInstance*>;

extern InstanceList instanceList;
