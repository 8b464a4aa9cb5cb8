// Who may hold the server's connections: no address more than kPerAddress, the last
// kReserved places only for addresses that hold none, and each request whole within the
// time-out, however slowly its bytes trickle in. Event streams get a small send buffer, so a
// client that stops reading is found out soon.
#pragma once

#include <microhttpd.h>
#include <sys/socket.h>

namespace web {

constexpr int kSendBuffer = 8192;  // the kernel doubles it for its own bookkeeping

// The daemon's accept policy, connection notice and request-completed notice.
MHD_Result AdmitConnection(void* cls, const sockaddr* address, socklen_t length);
void NoteConnection(void* cls, MHD_Connection* connection, void** context,
                    MHD_ConnectionNotificationCode code);
void NoteRequestDone(void* cls, MHD_Connection* connection, void** requestContext,
                     MHD_RequestTerminationCode code);
// The request's head has come whole: its deadline no longer holds.
void NoteRequestAnswered(MHD_Connection* connection);

// The warden that ends requests past their deadline; deadlineMs counts from a request's first
// byte (or the end of the last one on a kept-alive connection).
void OpenDoor(int deadlineMs);
void CloseDoor();

}  // namespace web
