/*
 * Implements the port calls as a thin layer over Port objects held in one id table. Each call
 * looks up the id, answers B_BAD_PORT_ID when it is not there, and passes the work to the Port.
 * The calls that may wait first run EndIfKilled, so a killed thread ends there instead of
 * blocking. The shared pointer from the lookup keeps the Port alive during a call, even if another
 * thread deletes the port meanwhile.
 */
#include <OS.h>

#include <IdTable.h>
#include <Port.h>
#include <ThreadRecord.h>

namespace {

constexpr int32 kLargestCapacity = 4096;

IdTable<Port>& Ports() {
    return IdTable<Port>::Default();
}

}  // namespace

port_id create_port(int32 capacity, const char* name) {
    if (capacity < 1 || capacity > kLargestCapacity)
        return B_BAD_VALUE;
    return Ports().Add(std::make_shared<Port>(capacity, name));
}

port_id find_port(const char* name) {
    if (name == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<Port> port = Ports().FindNamed(name);
    // The name lookup yields the object, and callers get its id, which the other calls expect.
    return port == nullptr ? B_NAME_NOT_FOUND : port->fId;
}

status_t write_port(port_id port, int32 code, const void* buffer, size_t bufferSize) {
    // Zero flags mean no timeout is asked for, so the zero after them is not a time limit.
    return write_port_etc(port, code, buffer, bufferSize, 0, 0);
}

status_t write_port_etc(port_id port, int32 code, const void* buffer, size_t bufferSize,
    uint32 flags, bigtime_t timeout) {
    ThreadRecord::EndIfKilled();
    std::shared_ptr<Port> found = Ports().Find(port);
    return found == nullptr ? B_BAD_PORT_ID
                            : found->Write(code, buffer, bufferSize, flags, timeout);
}

ssize_t read_port(port_id port, int32* code, void* buffer, size_t bufferSize) {
    return read_port_etc(port, code, buffer, bufferSize, 0, 0);
}

ssize_t read_port_etc(port_id port, int32* code, void* buffer, size_t bufferSize, uint32 flags,
    bigtime_t timeout) {
    ThreadRecord::EndIfKilled();
    std::shared_ptr<Port> found = Ports().Find(port);
    if (found == nullptr)
        return B_BAD_PORT_ID;
    return found->Read(code, buffer, bufferSize, flags, timeout);
}

ssize_t port_buffer_size(port_id port) {
    return port_buffer_size_etc(port, 0, 0);
}

ssize_t port_buffer_size_etc(port_id port, uint32 flags, bigtime_t timeout) {
    ThreadRecord::EndIfKilled();
    std::shared_ptr<Port> found = Ports().Find(port);
    if (found == nullptr)
        return B_BAD_PORT_ID;
    return found->NextSize(flags, timeout);
}

ssize_t port_count(port_id port) {
    std::shared_ptr<Port> found = Ports().Find(port);
    if (found == nullptr)
        return B_BAD_PORT_ID;
    return found->Count();
}

status_t close_port(port_id port) {
    std::shared_ptr<Port> found = Ports().Find(port);
    if (found == nullptr)
        return B_BAD_PORT_ID;
    found->Close();
    return B_OK;
}

status_t delete_port(port_id port) {
    // Takes the id out of the table before waking waiters, so a call that starts later no longer
    // finds the port.
    std::shared_ptr<Port> found = Ports().Remove(port);
    if (found == nullptr)
        return B_BAD_PORT_ID;
    found->Delete();
    return B_OK;
}

status_t get_port_info(port_id port, port_info* info) {
    if (info == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<Port> found = Ports().Find(port);
    if (found == nullptr)
        return B_BAD_PORT_ID;
    found->FillInfo(info);
    return B_OK;
}
