#pragma once
// Every stand-in platform service back to a fresh start, with nothing queued for a frame.
#include "engine/services/AdNetwork.h"
#include "engine/services/AttributionService.h"
#include "engine/services/AuthenticationService.h"
#include "engine/services/EconomyAnalyticsService.h"
#include "engine/services/EventAnalyticsService.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/ServiceQueue.h"

inline void ResetStandInServices() {
    engine::ServiceQueue::Clear();
    engine::AdNetwork::Reset();
    engine::EventAnalyticsService::Reset();
    engine::EconomyAnalyticsService::Reset();
    engine::AttributionService::Reset();
    engine::AuthenticationService::Reset();
    engine::OnlineServices::Reset();
}
