// Text ids of the communication window's captions and hints. An address row's four octet hints are
// consecutive ids; the constant names the first (the octet's hint is that id plus its 0-based position).
// The English default of each id is given beside it.
#pragma once

namespace tessaro::par_gen_text {

// Frame.
inline constexpr int Title = 400;       // "Set Communication"
inline constexpr int Subtitle = 401;    // "Set Communication Setting"
inline constexpr int Ok = 402;          // "OK"
inline constexpr int Cancel = 403;      // "Cancel"
inline constexpr int Ok_Hint = 404;     // "Confirm and Save the current configuration"
inline constexpr int Cancel_Hint = 405; // "Exit and Discard the current configuration"

// Panel titles (composed once, at creation, as "1. ", "2. ", "3. " followed by the text).
inline constexpr int Ethernet_Connection = 929; // "Ethernet Connection"
inline constexpr int S7_Protocol = 406;         // "S7comm"
inline constexpr int BACnet_Slave = 726;        // "BACnet Slave"

// Panel 1: Ethernet connection.
inline constexpr int Eth_Device_Name = 930;      // "Device Name (Hostname)"
inline constexpr int Eth_Device_Name_Hint = 931; // "Insert the Device Name (hostname)"
inline constexpr int Eth_DHCP_Cable = 932; // "Obtain an IP Address Automatically (DHCP for Cable Connection)"
inline constexpr int Eth_DHCP_Cable_Hint = 933; // "... from server DHCP for the connection via Cable"
inline constexpr int Eth_DHCP_WiFi = 934; // "Obtain an IP Address Automatically (DHCP for Wi-Fi Connection)"
inline constexpr int Eth_DHCP_WiFi_Hint = 935;      // "... from server DHCP for the connection via Wi-Fi"
inline constexpr int Eth_Enable_DNS = 936;          // "Enable DNS"
inline constexpr int Eth_Enable_DNS_Hint = 937;     // "Enable/Disable the DNS"
inline constexpr int Eth_Primary_DNS = 938;         // "Primary DNS"
inline constexpr int Eth_Primary_DNS_Hints = 939;   // 939..942 "Insert First byte of Primary DNS" ...
inline constexpr int Eth_Secondary_DNS = 943;       // "Secondary DNS"
inline constexpr int Eth_Secondary_DNS_Hints = 944; // 944..947 "Insert First byte of Secondary DNS" ...

// Panel 2: S7comm.
inline constexpr int S7_IP = 407;             // "IP Address"
inline constexpr int S7_IP_Hints = 408;       // 408..411 "Insert First byte of IP Address" ...
inline constexpr int S7_SM = 412;             // "SubNet Mask"
inline constexpr int S7_SM_Hints = 413;       // 413..416 "Insert First byte of SubNet Mask" ...
inline constexpr int S7_GAT = 417;            // "Gateway"
inline constexpr int S7_GAT_Check_Hint = 418; // "Enable/disable the Default Gateway"
inline constexpr int S7_GAT_Hints = 419;      // 419..422 "Insert First byte of Default Gateway" ...
inline constexpr int S7_TimeOut = 956;        // "TimeOut"
inline constexpr int S7_TimeOut_Hint = 957;   // "Insert the TimeOut for S7comm expressed in Milliseconds"

// Panel 3: BACnet slave.
inline constexpr int BACnet_Type = 727;           // "Type"
inline constexpr int BACnet_Type_Hint = 728;      // "Select the BACnet Type (IP or MS/TP)"
inline constexpr int BACnet_IP = 729;             // "IP Address"
inline constexpr int BACnet_IP_Hints = 730;       // 730..733
inline constexpr int BACnet_SM = 734;             // "SubNet Mask"
inline constexpr int BACnet_SM_Hints = 735;       // 735..738
inline constexpr int BACnet_GAT = 739;            // "Gateway"
inline constexpr int BACnet_GAT_Check_Hint = 740; // "Enable/Disable the Default Gateway"
inline constexpr int BACnet_GAT_Hints = 741;      // 741..744
inline constexpr int BACnet_Port = 745;           // "Port"
inline constexpr int BACnet_Port_Hint =
    746; // "Insert the Ethernet Port for the BACnet, default port is 47808"
inline constexpr int BACnet_Device_Name = 747;       // "BACnet Device Name"
inline constexpr int BACnet_Device_Name_Hint = 748;  // "Insert the Device Name for the BACnet Device"
inline constexpr int BACnet_Device_Identifier = 749; // "Device Identifier"
inline constexpr int BACnet_Device_Identifier_Hint =
    750;                                       // "Insert the BACnet Device Identifier, between 0 and 4194303"
inline constexpr int MSTP_Baudrate = 751;      // "Baudrate"
inline constexpr int MSTP_Baudrate_Hint = 752; // "Select the Baudrate for the BACnet MS/TP"
inline constexpr int MSTP_Parity = 753;        // "Parity"
inline constexpr int MSTP_Parity_Hint = 754;   // "Select the Parity for the BACnet MS/TP"
inline constexpr int MSTP_Device_Name = 755;   // "BACnet Device Name"
inline constexpr int MSTP_Device_Name_Hint = 756;    // "Insert the Device Name for the BACnet Device"
inline constexpr int MSTP_MAC_Address = 757;         // "MAC Address"
inline constexpr int MSTP_MAC_Address_Hint = 758;    // "Insert the BACnet MAC Address, between 0 and 127"
inline constexpr int MSTP_Max_Master = 759;          // "Max Master"
inline constexpr int MSTP_Max_Master_Hint = 760;     // "Insert the BACnet Max Master, between 1 and 127"
inline constexpr int MSTP_Max_Info_Frame = 761;      // "Max Info Frame"
inline constexpr int MSTP_Max_Info_Frame_Hint = 762; // "Insert the BACnet Info Frame, between 1 and 100"
inline constexpr int MSTP_Device_Instance = 763;     // "Device Instance"
inline constexpr int MSTP_Device_Instance_Hint =
    764;                                         // "Insert the BACnet Device Instance, between 0 and 4194303"
inline constexpr int MSTP_Network = 765;         // "NetWork"
inline constexpr int MSTP_Network_Hint = 766;    // "Insert the BACnet Network, between 1 and 65534"
inline constexpr int BACnet_Desc_32_Chars = 767; // "BACnet description up to 32 chars"
inline constexpr int BACnet_Desc_32_Chars_Hint =
    768; // "Enable/Disable the Possibility to Increase the Description ..."

} // namespace tessaro::par_gen_text
