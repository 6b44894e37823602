// The messaging screens, registered by their captions.
#pragma once

namespace messaging {

// "Sms Hesabı Tanımlama", "Tek Tek Sms Yollama" and the other screens built so far.
void registerScreens();

}  // namespace messaging
