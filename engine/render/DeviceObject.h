#pragma once

// What a backend keeps on an engine object to draw it (a texture's copy in graphics memory),
// owned by that object and freed with it. No dependencies.

namespace engine {

class DeviceObject {
public:
    virtual ~DeviceObject() = default;
};

}  // namespace engine
