#include "app/GameArt.h"

#include "platform/render/TextureLibrary.h"
#include "rink/CrowdPicture.h"
#include "rink/RinkMarkings.h"
#include "rink/StarPicture.h"
#include "ui/SpeakerPicture.h"

void GameArt::AddPictures(platform::TextureLibrary& library)
{
    library.Add(RinkMarkings::kTexture, [] { return RinkMarkings::Paint(); });
    for (const auto pose : {CrowdPicture::Pose::Idle, CrowdPicture::Pose::Cheer, CrowdPicture::Pose::Sag,
                            CrowdPicture::Pose::Ooh})
        for (int frame = 0; frame < CrowdPicture::kFrames; ++frame)
            library.Add(CrowdPicture::Name(pose, frame), [pose, frame] { return CrowdPicture::Paint(pose, frame); });
    library.Add(StarPicture::kTexture, [] { return StarPicture::Paint(); });
    library.Add(SpeakerPicture::kOn, [] { return SpeakerPicture::Paint(true); });
    library.Add(SpeakerPicture::kOff, [] { return SpeakerPicture::Paint(false); });
}
