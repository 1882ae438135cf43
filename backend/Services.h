/*
 * Declares the single call that sets up all services, and the installers it runs. Those taking a
 * `Router` are handed it directly; those taking a `Service` share the one social service that
 * `InstallServices` adds.
 */
#pragma once

namespace glimmer::backend {

// Only references are passed, so these declarations spare the includers the full headers.
class Router;
class World;
struct Service;

/// Has every service create its tables and register its actions.
void InstallServices(World& world, Router& router);

void InstallDiscovery(Router& router);
void InstallContentHost(Router& router);
void InstallTelemetry(Router& router);
void InstallIdentity(World& world, Router& router);
void InstallStorage(World& world, Router& router);
void InstallPromoCodes(World& world, Router& router);
void InstallLinks(World& world, Router& router);
// Takes no router: it only creates the rooms' tables.
void InstallChat(World& world);

// The families of the social service.
void InstallSocialInit(Service& social);
void InstallProfiles(World& world, Service& social);
void InstallSocialNetwork(World& world, Service& social);
void InstallMatchmaking(World& world, Service& social);
void InstallMatchPlay(Service& social);
void InstallInvitations(Service& social);
void InstallLeaderboards(World& world, Service& social);
void InstallEvents(World& world, Service& social);
void InstallLeagues(World& world, Service& social);
void InstallTeams(World& world, Service& social);

} // namespace glimmer::backend
