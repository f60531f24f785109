#pragma once
#include <memory>
#include <vector>
#include <btBulletDynamicsCommon.h>

// A Bullet world set up the way its samples do, owning the shapes and objects
// put into it: the base of the benchmarks' rinks stepped without the engine layer.
struct BareBulletWorld {
    BareBulletWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~BareBulletWorld()
    {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};
