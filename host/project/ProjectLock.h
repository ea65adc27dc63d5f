#ifndef KORVALINT_PROJECT_LOCK_H
#define KORVALINT_PROJECT_LOCK_H

// The lock of one project folder: an exclusive flock on its record folder's lock file, held from
// the first look at the folder to the end of the commit. The kernel drops it when a run dies.
#include <filesystem>
#include <functional>

class ProjectLock {
public:
    // A run that writes takes the lock alone, creating its file; one that only reads shares it
    // with other readers, and reads without it where the file cannot be opened (a folder the
    // run may not write), as it changes nothing.
    enum class Access { write, read };

    // Blocks until the lock is free; `onWait` is called once first when another run holds it.
    // Throws GenerationError when the lock file cannot be opened for writing.
    ProjectLock(const std::filesystem::path& file, const std::function<void()>& onWait,
        Access access = Access::write);
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;
    ~ProjectLock();

    // Whether the lock file still has the name it was opened by: the run before may have
    // removed the file it held, and a lock on that guards nothing.
    bool stillNamed() const;
    // Removes the lock file while still holding it; a run waiting on it then finds it gone and
    // takes a fresh one.
    void removeFile();

private:
    std::filesystem::path file_;
    int fd_ = -1;  // holds the flock; guards the project folder against other runs
};

#endif
