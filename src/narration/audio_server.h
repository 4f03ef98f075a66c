// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <memory>
#include <vector>

struct pa_context;
struct pa_mainloop_api;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

namespace narration {

// The program's connection to the sound server (PulseAudio, or PipeWire's PulseAudio service),
// shared by every clip player. libpulse runs it on a thread of its own. The connection is made
// when the first clip is to sound and made again for a later clip whenever it has been lost or
// could not be made, so the commentary comes back as soon as the server does. Nobody waits for
// it: a clip asked for while it is being made starts once it is ready, and a server that
// accepts but never answers (a stopped one) costs a silent clip, never a frozen window. A
// server is never started on the program's behalf.
class AudioServer
{
public:
    enum class Connection { Ready, Connecting, Unavailable };

    // The one connection of the process. Holders keep it alive: it closes when the last goes.
    static std::shared_ptr<AudioServer> Shared();

    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // Starts connecting unless connected or connecting, and returns at once. While it connects,
    // the invokable method `method` of `receiver` (without arguments) is kept and called on the
    // receiver's thread once connecting has ended, whether the connection is ready or not (it
    // failed, or was given up after ConnectTimeoutMs): the receiver asks State(). It is dropped
    // when the receiver is forgotten. Call it without the lock.
    Connection Connect(QObject* receiver = nullptr, const QMetaMethod& method = QMetaMethod());
    // Drops what Connect kept for `receiver`; call it without the lock.
    void Forget(QObject* receiver);
    Connection State() const;
    // The same, with the lock held.
    Connection StateLocked() const;

    // The connection; only with the lock held, and only while it is ready.
    pa_context* Context() const { return m_context; }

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
    struct Waiter
    {
        QObject* Receiver;
        QMetaMethod Method;
    };

    AudioServer();
    // Calls what Connect kept: connecting has ended.
    void SettleWaiters();
    void DropContext();
    void CancelDeadline();
    static void OnContextState(pa_context* context, void* data);
    static void OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data);

    pa_threaded_mainloop* m_loop = nullptr; // null when libpulse could not start its thread
    pa_context* m_context = nullptr;
    pa_time_event* m_deadline = nullptr; // while connecting
    std::vector<Waiter> m_waiters; // while connecting; with the lock held
};

} // namespace narration
