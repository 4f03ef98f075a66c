// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <memory>

struct pa_context;
struct pa_threaded_mainloop;

namespace narration {

// The program's connection to the sound server (PulseAudio, or PipeWire's PulseAudio service),
// shared by every clip player. libpulse runs it on a thread of its own. The connection is made
// when the first clip is to sound and made again for a later clip whenever it has been lost or
// could not be made, so the commentary comes back as soon as the server does. A server is never
// started on the program's behalf.
class AudioServer
{
public:
    // The one connection of the process. Holders keep it alive: it closes when the last goes.
    static std::shared_ptr<AudioServer> Shared();

    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // Connects unless connected; true when the connection is ready for streams. Waits at most
    // ConnectTimeoutMs for a server that accepts but does not answer. Call it without the lock.
    bool Connect();

    // The connection; only with the lock held, and only after Connect() said true.
    pa_context* Context() const { return m_context; }
    pa_threaded_mainloop* Loop() const { return m_loop; }

    // Holds the connection's lock: libpulse calls on its objects need it, and its callbacks
    // run with it held (on the connection's thread, where it must not be taken again).
    class Lock
    {
    public:
        explicit Lock(const AudioServer& server);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
    };

    static constexpr int ConnectTimeoutMs = 1000;

private:
    AudioServer();
    void DropContext();

    pa_threaded_mainloop* m_loop = nullptr; // null when libpulse could not start its thread
    pa_context* m_context = nullptr;
};

} // namespace narration
