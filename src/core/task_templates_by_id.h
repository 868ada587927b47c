#pragma once

#include <map>
#include <string>
#include <vector>

namespace jelly::core {

// Task id to mini-game template name, kept per client and rewritten each time the match scene awakes.
struct TaskTemplatesById {
    std::map<int, std::string> id;

    // Task id k (from 1) maps to the k-th template; ids beyond the list keep what they had.
    void fill(const std::vector<std::string>& taskTemplates) {
        for (size_t k = 0; k < taskTemplates.size(); ++k) id[static_cast<int>(k) + 1] = taskTemplates[k];
    }
    // The template for a task id; empty when none is registered.
    std::string templateFor(int taskId) const {
        auto it = id.find(taskId);
        return it == id.end() ? std::string() : it->second;
    }
};

}  // namespace jelly::core
