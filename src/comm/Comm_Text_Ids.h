// Text ids of the communication parameters' messages, in the order validation tests them.
// The English default of each id is given beside it; the text table holds the texts.
#pragma once

namespace tessaro::comm_text {

// Ethernet connection, tested only when DNS is enabled.
inline constexpr int Primary_DNS1 = 948;   // "Error Primary DNS!! DNS 1 must be between 0 and 255"
inline constexpr int Primary_DNS2 = 949;   // "Error Primary DNS!! DNS 2 must be between 0 and 255"
inline constexpr int Primary_DNS3 = 950;   // "Error Primary DNS!! DNS 3 must be between 0 and 255"
inline constexpr int Primary_DNS4 = 951;   // "Error Primary DNS!! DNS 4 must be between 0 and 255"
inline constexpr int Secondary_DNS1 = 952; // "Error Secondary DNS!! DNS 1 must be between 0 and 255"
inline constexpr int Secondary_DNS2 = 953; // "Error Secondary DNS!! DNS 2 must be between 0 and 255"
inline constexpr int Secondary_DNS3 = 954; // "Error Secondary DNS!! DNS 3 must be between 0 and 255"
inline constexpr int Secondary_DNS4 = 955; // "Error Secondary DNS!! DNS 4 must be between 0 and 255"

// S7comm side.
inline constexpr int S7_IP1 = 451;     // "Error S7comm!! IP Address 1 must be between 0 and 255"
inline constexpr int S7_IP2 = 452;     // "Error S7comm!! IP Address 2 must be between 0 and 255"
inline constexpr int S7_IP3 = 453;     // "Error S7comm!! IP Address 3 must be between 0 and 255"
inline constexpr int S7_IP4 = 454;     // "Error S7comm!! IP Address 4 must be between 0 and 255"
inline constexpr int S7_SM1 = 455;     // "Error S7comm!! SubNet Mask 1 must be between 0 and 255"
inline constexpr int S7_SM2 = 456;     // "Error S7comm!! SubNet Mask 2 must be between 0 and 255"
inline constexpr int S7_SM3 = 457;     // "Error S7comm!! SubNet Mask 3 must be between 0 and 255"
inline constexpr int S7_SM4 = 458;     // "Error S7comm!! SubNet Mask 4 must be between 0 and 255"
inline constexpr int S7_GAT1 = 459;    // "Error S7comm!! GATEWAY IP 1 must be between 0 and 255"
inline constexpr int S7_GAT2 = 460;    // "Error S7comm!! GATEWAY IP 2 must be between 0 and 255"
inline constexpr int S7_GAT3 = 461;    // "Error S7comm!! GATEWAY IP 3 must be between 0 and 255"
inline constexpr int S7_GAT4 = 462;    // "Error S7comm!! GATEWAY IP 4 must be between 0 and 255"
inline constexpr int S7_TimeOut = 958; // "Error S7comm!! TimeOut must be between 1 and 60000 ms"

// BACnet/IP.
inline constexpr int BACnet_IP1 = 769;  // "Error BACnet!! IP Address 1 must be between 0 and 255"
inline constexpr int BACnet_IP2 = 770;  // "Error BACnet!! IP Address 2 must be between 0 and 255"
inline constexpr int BACnet_IP3 = 771;  // "Error BACnet!! IP Address 3 must be between 0 and 255"
inline constexpr int BACnet_IP4 = 772;  // "Error BACnet!! IP Address 4 must be between 0 and 255"
inline constexpr int BACnet_SM1 = 773;  // "Error BACnet!! SubNet Mask 1 must be between 0 and 255"
inline constexpr int BACnet_SM2 = 774;  // "Error BACnet!! SubNet Mask 2 must be between 0 and 255"
inline constexpr int BACnet_SM3 = 775;  // "Error BACnet!! SubNet Mask 3 must be between 0 and 255"
inline constexpr int BACnet_SM4 = 776;  // "Error BACnet!! SubNet Mask 4 must be between 0 and 255"
inline constexpr int BACnet_GAT1 = 777; // "Error BACnet!! Gateway IP 1 must be between 0 and 255"
inline constexpr int BACnet_GAT2 = 778; // "Error BACnet!! Gateway IP 2 must be between 0 and 255"
inline constexpr int BACnet_GAT3 = 779; // "Error BACnet!! Gateway IP 3 must be between 0 and 255"
inline constexpr int BACnet_GAT4 = 780; // "Error BACnet!! Gateway IP 4 must be between 0 and 255"
// "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001"
inline constexpr int BACnet_Port = 781;
// "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"
inline constexpr int BACnet_Device_Name = 782;
inline constexpr int BACnet_Device_Identifier =
    783; // "Error BACnet!! Device Identifier must be between 0 and 4194303"

// BACnet MS/TP.
// "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"
inline constexpr int MSTP_Device_Name = 784;
inline constexpr int MSTP_MAC_Address = 785;     // "Error BACnet!! MAC Address must be between 0 and 127"
inline constexpr int MSTP_Max_Master = 786;      // "Error BACnet!! Max Master must be between 1 and 127"
inline constexpr int MSTP_Max_Info_Frames = 787; // "Error BACnet!! Max Info Frames must be between 1 and 100"
inline constexpr int MSTP_Device_Instance =
    788;                                 // "Error BACnet!! Device Instance must be between 0 and 4194303"
inline constexpr int MSTP_Network = 789; // "Error BACnet!! Network must be between 1 and 65534"

// Either branch: the BACnet variant itself, which only a hand-edited file can set to another value.
// "Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)"
inline constexpr int BACnet_Type = 790;

} // namespace tessaro::comm_text
