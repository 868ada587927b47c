#pragma once

namespace jelly::engine {
class GameObject;
}

namespace jelly::tasks {

// Makes the scene object the task progress bar: its networked identity (id 3) unless it has one, its looks at
// the top of the screen, its clips ("Show_progress_bar" ends in onShow, which hands out the tasks) and
// TaskProgressBar.
void installProgressBar(engine::GameObject& bar);

// Makes a station group's "Active" object a station of that task id and number; its markers are its children
// "IN" and "OUT".
void installTaskStation(engine::GameObject& active, int taskId, int subId);

}  // namespace jelly::tasks
