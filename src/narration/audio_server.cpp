// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/audio_server.h"

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <mutex>

namespace narration {

namespace {

// The names the sound server shows for the program (in a mixer, for instance).
constexpr const char* ApplicationName = "Декодер";
constexpr const char* ApplicationId = "org.ikm30lab.Decoder";

struct ConnectWait
{
    pa_threaded_mainloop* loop;
    bool timedOut = false;
};

void SignalLoop(pa_context*, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void ConnectTimedOut(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data)
{
    auto* wait = static_cast<ConnectWait*>(data);
    wait->timedOut = true;
    pa_threaded_mainloop_signal(wait->loop, 0);
}

} // namespace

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
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

bool AudioServer::Connect()
{
    if (!m_loop)
        return false;
    const Lock lock(*this);
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    DropContext(); // lost or never made: a fresh connection

    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, ApplicationName);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, ApplicationId);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, ApplicationId);
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), ApplicationName, properties);
    pa_proplist_free(properties);
    if (!m_context)
        return false;
    pa_context_set_state_callback(m_context, SignalLoop, m_loop);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        DropContext();
        return false;
    }

    ConnectWait wait { m_loop };
    pa_time_event* deadline
        = pa_context_rttime_new(m_context, pa_rtclock_now() + ConnectTimeoutMs * PA_USEC_PER_MSEC, ConnectTimedOut, &wait);
    pa_context_state_t state = pa_context_get_state(m_context);
    while (PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY && !wait.timedOut) {
        pa_threaded_mainloop_wait(m_loop);
        state = pa_context_get_state(m_context);
    }
    if (deadline)
        pa_threaded_mainloop_get_api(m_loop)->time_free(deadline);
    if (state == PA_CONTEXT_READY)
        return true;
    DropContext();
    return false;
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
