#include "game/foundation/clock/ConnectionChecker.h"

#include "sdk/ZellKit.h"

bool ConnectionChecker::CheckInternetConnection() {
    switch (ZellKit::networkReachability()) {
    case ZellKitNetwork::None:
        return false;
    case ZellKitNetwork::Mobile:
    case ZellKitNetwork::Local:
        return true;
    }
    // A value the SDK adds later is a way of reaching the network, not the absence of one.
    return true;
}
