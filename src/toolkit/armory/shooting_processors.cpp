/*
 * Gates each press on the reloader, then passes the shot to the weapon and reports it back to the
 * reloader. The point and direction variants follow the same steps and differ only in the weapon
 * call they make.
 */
#include "toolkit/armory/shooting_processors.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Vector3;

void InstantShootingProcessor::StartShootingInPointDirection(Vector3 pointPosition) {
    // A press made while the reloader is not ready is dropped rather than queued: this processor's
    // update and end phases do nothing, so a new press is needed.
    if (!reloader->IsReady()) {
        return;
    }
    weapon->ShootInPointDirection(pointPosition);
    // Registered as soon as the weapon call returns, without waiting for the shot's task to end.
    // An exception thrown out of the call itself skips this, leaving the reloader untold.
    reloader->RegisterShot();
}

void InstantShootingProcessor::StartShootingInDirection(Vector3 direction) {
    if (!reloader->IsReady()) {
        return;
    }
    weapon->ShootInDirection(direction);
    reloader->RegisterShot();
}

void ChargingShootingProcessor::StartShootingInPointDirection(Vector3 /*pointPosition*/) {
    throw NotImplementedError();
}
void ChargingShootingProcessor::StartShootingInDirection(Vector3 /*direction*/) {
    throw NotImplementedError();
}
void ChargingShootingProcessor::UpdateShootingInPointDirection(Vector3 /*pointPosition*/) {
    throw NotImplementedError();
}
void ChargingShootingProcessor::UpdateShootingInDirection(Vector3 /*direction*/) {
    throw NotImplementedError();
}
void ChargingShootingProcessor::EndShootingInPointDirection(Vector3 /*pointPosition*/) {
    throw NotImplementedError();
}
void ChargingShootingProcessor::EndShootingInDirection(Vector3 /*direction*/) {
    throw NotImplementedError();
}

void ContinuousShootingProcessor::StartShootingInPointDirection(Vector3 /*pointPosition*/) {
    throw NotImplementedError();
}
void ContinuousShootingProcessor::StartShootingInDirection(Vector3 /*direction*/) {
    throw NotImplementedError();
}
void ContinuousShootingProcessor::UpdateShootingInPointDirection(Vector3 /*pointPosition*/) {
    throw NotImplementedError();
}
void ContinuousShootingProcessor::UpdateShootingInDirection(Vector3 /*direction*/) {
    throw NotImplementedError();
}
void ContinuousShootingProcessor::EndShootingInPointDirection(Vector3 /*pointPosition*/) {
    throw NotImplementedError();
}
void ContinuousShootingProcessor::EndShootingInDirection(Vector3 /*direction*/) {
    throw NotImplementedError();
}

}  // namespace Kestrova::Vortane::Toolkit
