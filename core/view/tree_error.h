#pragma once
// Errors of the tree views: a bad node index, and a node the tree window could not take.

#include <stdexcept>
#include <string>

class ETreeViewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
