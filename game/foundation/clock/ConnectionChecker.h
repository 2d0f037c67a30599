#pragma once
// Whether the network can be reached, as the platform reports it: reachable through mobile data
// or a local network, not reachable when it reports none. It only reads the report; nothing is
// sent, so a network that is joined but leads nowhere still counts as reachable.

class ConnectionChecker {
public:
    ConnectionChecker() = delete;

    // False when the SDK reports the network as not reachable; true for mobile data or a local
    // network. Asked afresh on every call (no state is kept).
    static bool CheckInternetConnection();
};
