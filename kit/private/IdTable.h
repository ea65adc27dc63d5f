#ifndef KORVALINT_ID_TABLE_H
#define KORVALINT_ID_TABLE_H

// Kit-private: source files outside the kit should not include this header.
// The living objects of one kind (semaphores, ports) by id. Ids count up from 1 and are never
// given twice, so a stale id fails instead of reaching a newer object.
#include <SupportDefs.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

template <typename Object>
class IdTable {
public:
    // Never destroyed: objects may still be used while the process exits.
    static IdTable& Default() {
        static IdTable* table = new IdTable;
        return *table;
    }

    // Gives the object its id and adds it; the id.
    int32 Add(const std::shared_ptr<Object>& object) {
        std::lock_guard<std::mutex> lock(fLock);
        int32 id = fNextId++;
        object->fId = id;
        fObjects[id] = object;
        return id;
    }

    std::shared_ptr<Object> Find(int32 id) const {
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fObjects.find(id);
        return found == fObjects.end() ? nullptr : found->second;
    }

    // The object of that name with the lowest id.
    std::shared_ptr<Object> FindNamed(const char* name) const {
        std::lock_guard<std::mutex> lock(fLock);
        std::shared_ptr<Object> named;
        for (const auto& [id, object] : fObjects) {
            if (object->fName == name && (named == nullptr || id < named->fId))
                named = object;
        }
        return named;
    }

    // Takes the object out; NULL when no object has that id.
    std::shared_ptr<Object> Remove(int32 id) {
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fObjects.find(id);
        if (found == fObjects.end())
            return nullptr;
        std::shared_ptr<Object> object = std::move(found->second);
        fObjects.erase(found);
        return object;
    }

private:
    IdTable() = default;

    // Guards both members.
    mutable std::mutex fLock;
    int32 fNextId = 1;
    std::unordered_map<int32, std::shared_ptr<Object>> fObjects;
};

#endif
