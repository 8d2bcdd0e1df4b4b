#pragma once

namespace tottle {

class Json;
class TDGCAudio;

// The sound's part of the script driver's dump: gains, how loud each of the
// game's sounds is heard now, in percent.
void dumpSound(Json& j, const TDGCAudio& audio);

} // namespace tottle
