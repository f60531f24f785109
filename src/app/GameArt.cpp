#include "app/GameArt.h"

#include "platform/render/TextureLibrary.h"
#include "rink/CrowdPicture.h"
#include "rink/RinkMarkings.h"
#include "rink/StarPicture.h"
#include "ui/SpeakerPicture.h"

void GameArt::AddPictures(platform::TextureLibrary& library)
{
    library.Add(RinkMarkings::kTexture, [] { return RinkMarkings::Paint(); });
    library.Add(CrowdPicture::kTexture, [] { return CrowdPicture::Paint(); });
    library.Add(StarPicture::kTexture, [] { return StarPicture::Paint(); });
    library.Add(SpeakerPicture::kOn, [] { return SpeakerPicture::Paint(true); });
    library.Add(SpeakerPicture::kOff, [] { return SpeakerPicture::Paint(false); });
}
