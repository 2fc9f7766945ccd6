// The numbering plan of a country: its calling code and how its numbers are written.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace kestrova {

class DialPlan {
public:
	DialPlan(std::string country, std::string isoCountryCode, std::string countryCallingCode, std::string flag,
	         int nationalNumberLength, std::string internationalCallPrefix)
	    : mCountry(std::move(country)), mIsoCountryCode(std::move(isoCountryCode)),
	      mCountryCallingCode(std::move(countryCallingCode)), mFlag(std::move(flag)),
	      mNationalNumberLength(nationalNumberLength), mInternationalCallPrefix(std::move(internationalCallPrefix)) {
	}

	const std::string &getCountry() const {
		return mCountry;
	}
	// Two upper-case letters, "FR".
	const std::string &getIsoCountryCode() const {
		return mIsoCountryCode;
	}
	// Digits without "+", "33".
	const std::string &getCountryCallingCode() const {
		return mCountryCallingCode;
	}
	// The country's flag emoji.
	const std::string &getFlag() const {
		return mFlag;
	}
	int getNationalNumberLength() const {
		return mNationalNumberLength;
	}
	const std::string &getInternationalCallPrefix() const {
		return mInternationalCallPrefix;
	}

	// The first plan of the world with that calling code ("33" or "+33"), or the generic plan (empty country,
	// no code) when none has it.
	static std::shared_ptr<DialPlan> byCcc(const std::string &ccc);
	// The number in international form: "+" (or, with escapePlus, the international call prefix), the calling
	// code and the national digits, without a leading trunk 0. Characters other than digits are dropped; a
	// number already given with "+" keeps its own code.
	std::string formatPhoneNumber(const std::string &phoneNumber, bool escapePlus) const;

private:
	std::string mCountry, mIsoCountryCode, mCountryCallingCode, mFlag;
	int mNationalNumberLength;
	std::string mInternationalCallPrefix;
};

} // namespace kestrova
