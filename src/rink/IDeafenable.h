#pragma once

class Deafening;

// Something a ram can stun.
class IDeafenable {
public:
    virtual ~IDeafenable() = default;
    virtual ::Deafening& Deafening() = 0;
    virtual void Deafen(float time) = 0;
};
