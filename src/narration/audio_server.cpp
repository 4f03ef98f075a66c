// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/audio_server.h"

#include "lab/program_identity.h"

#include <mutex>
#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace narration {

std::shared_ptr<AudioServer> AudioServer::Shared()
{
    // Made on first use; the players hold it, so it outlives every stream.
    static std::mutex guard;
    static std::weak_ptr<AudioServer> current;
    const std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<AudioServer> server = current.lock();
    if (!server) {
        server.reset(new AudioServer);
        current = server;
    }
    return server;
}

AudioServer::AudioServer()
{
    m_loop = pa_threaded_mainloop_new();
    if (m_loop && pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

AudioServer::~AudioServer()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    DropContext();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void AudioServer::DropContext()
{
    CancelDeadline();
    m_waiters.clear();
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void AudioServer::CancelDeadline()
{
    if (m_deadline)
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_deadline);
    m_deadline = nullptr;
}

AudioServer::Connection AudioServer::StateLocked() const
{
    if (!m_context)
        return Connection::Unavailable;
    const pa_context_state_t state = pa_context_get_state(m_context);
    if (state == PA_CONTEXT_READY)
        return Connection::Ready;
    return PA_CONTEXT_IS_GOOD(state) ? Connection::Connecting : Connection::Unavailable;
}

AudioServer::Connection AudioServer::State() const
{
    const Lock lock(*this);
    return StateLocked();
}

AudioServer::Connection AudioServer::Connect(QObject* receiver, const QMetaMethod& method)
{
    if (!m_loop)
        return Connection::Unavailable;
    const Lock lock(*this);
    Connection connection = StateLocked();
    if (connection == Connection::Unavailable) {
        DropContext(); // lost or never made: a fresh connection
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, lab::ApplicationTitle);
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, lab::ApplicationId);
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, lab::ApplicationId);
        m_context
            = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), lab::ApplicationTitle, properties);
        pa_proplist_free(properties);
        if (!m_context)
            return Connection::Unavailable;
        pa_context_set_state_callback(m_context, &AudioServer::OnContextState, this);
        // A missing server is known at once (nothing listens on its socket); one that accepts
        // is waited for on the connection's thread.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            DropContext();
            return Connection::Unavailable;
        }
        connection = StateLocked();
        if (connection == Connection::Connecting)
            m_deadline = pa_context_rttime_new(
                m_context, pa_rtclock_now() + ConnectTimeoutMs * PA_USEC_PER_MSEC, &AudioServer::OnDeadline, this);
    }
    if (connection == Connection::Connecting && receiver && method.isValid())
        m_waiters.push_back({ receiver, method });
    return connection;
}

void AudioServer::Forget(QObject* receiver)
{
    if (!m_loop)
        return;
    const Lock lock(*this);
    std::erase_if(m_waiters, [receiver](const Waiter& waiter) { return waiter.Receiver == receiver; });
}

void AudioServer::SettleWaiters()
{
    // A receiver forgets itself (with the lock) before it goes, and a call queued to one that has
    // gone since is dropped by Qt. The call is to a method rather than of code built on this
    // thread: nothing of ours crosses to the receiver's thread through Qt's event queue, whose
    // lock ThreadSanitizer cannot see. The receiver reads the state under the lock, held here.
    for (const Waiter& waiter : m_waiters)
        waiter.Method.invoke(waiter.Receiver, Qt::QueuedConnection);
    m_waiters.clear();
}

void AudioServer::OnContextState(pa_context* context, void* data)
{
    auto* self = static_cast<AudioServer*>(data);
    const pa_context_state_t state = pa_context_get_state(context);
    // Failed: the next clip connects afresh.
    if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state)) {
        self->CancelDeadline();
        self->SettleWaiters();
    }
}

void AudioServer::OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data)
{
    auto* self = static_cast<AudioServer*>(data);
    // The server accepted but did not answer in time: given up; the next clip tries again.
    if (self->StateLocked() != Connection::Ready) {
        self->SettleWaiters(); // they find it unavailable, when their calls come
        self->DropContext();
    }
}

AudioServer::Lock::Lock(const AudioServer& server)
    : m_loop(server.m_loop)
{
    if (m_loop)
        pa_threaded_mainloop_lock(m_loop);
}

AudioServer::Lock::~Lock()
{
    if (m_loop)
        pa_threaded_mainloop_unlock(m_loop);
}

} // namespace narration
